; leddot firmware, kind 3: scrolling strip display of 5 mm LEDs on a
; single-sided circuit board, cascadable. Same circuit and behaviour as
; kind 2. 8051 (89C51/89C52 or compatible), 12 MHz crystal.
;
; Circuit diagram: ui/pages/kind3.html. Circuit, display data and program
; are shared with kind 2 in strip_common.inc. This file holds only what
; kind 3 does differently: it reads the length word's high byte once at
; reset and keeps it in RAM.
;
; RAM (besides strip_common.inc's): 3Ah length high

        ; bit-offset wrap routine: ends at 0x0247, the last code byte
stepo_at = 0x023E

        ; at reset: keeps the length high byte in 3Ah
        .macro  boot
        mov r2,#0
        mov dptr,#0x024E        ; length word, high byte
        mov a,#0
        movc a,@a+dptr
        mov 0x3A,a
        .endm

        ; R4 = length high (read at reset)
        .macro  lenhi
        mov r4,0x3A
        mov dptr,#0x024E
        .endm

        .include "strip_common.inc"
