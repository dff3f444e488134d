; leddot firmware, kind 2: scrolling strip display of 3.75 mm LEDs,
; cascadable. 8051 (89C51/89C52 or compatible), 12 MHz crystal.
;
; Circuit diagram: ui/pages/kind2.html. Circuit, display data and program
; are those of kind 3; they live in strip_common.inc. This file holds only
; what kind 2 does differently.

        ; bit-offset wrap routine: ends at 0x0249, the last code byte
stepo_at = 0x0240

        ; at reset: writes 0..95 to external RAM A0h..FFh, pulsing /WR
        ; (P3.6), ALE and P0; harmless while those pins stay unconnected
        .macro  boot
        mov a,#0
        mov r0,#0xA0
1$:     movx @r0,a
        inc a
        inc r0
        cjne r0,#0,1$
        .endm

        ; R4 = length high, read from the length word when needed
        .macro  lenhi
        mov dptr,#0x024E
        clr a
        movc a,@a+dptr          ; length high
        mov r4,a
        .endm

        .include "strip_common.inc"
