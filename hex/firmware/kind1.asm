; leddot firmware, kind 1: flat circular rotating display, two opposite
; arms of 16 LEDs driven through four cascaded 74HC595s. 8052 core
; (89C52/STC89C52 or compatible, Timer 2 needed), 12 MHz crystal.
;
; Reference circuit (see ui/pages/kind1.html):
;   P1.0  74HC595 serial data (DS of U1)
;   P1.1  74HC595 shift clock (SHCP), rising edge
;   P1.2  74HC595 latch clock (STCP), rising edge; 1 = LED on
;         U1 -> U2 -> U3 -> U4; the first bit shifted ends in U4.QH:
;         U4 QH..QA arm A rows 0..7, U3 QH..QA arm A rows 8..15,
;         U2 QH..QA arm B rows 0..7, U1 QH..QA arm B rows 8..15
;   P3.2 (INT0) hall sensor, one falling edge per turn
;
; Display data ("旋转点阵" layout, written by the editor's HEX writer):
;   0x0200  04 40 02 6C: 4 bytes in the chain, 64 slots per half turn,
;           2 bytes per column, column under arm A when the sensor fires
;   0x0280  column bytes, 2 per column: rows 0-7 (row 0 in bit 7), then
;           rows 8-15 (row 8 in bit 7)
;
; Timer 0 measures each turn; Timer 2 (auto-reload) cuts the next turn
; into 128 slots of turn/128 us. In slot k arm A shows display column
; j = (0x6C + k) mod 128 and arm B column (j + 64) mod 128. Display column d
; shows content column (S + d) mod P, where P is the content width up to
; the first 16-byte record that is all 0xFF and S moves one column per turn.
;
; Limits: a turn must last 45 to 65 ms (about 920 to 1300 turns per
; minute: Timer 0 counts at most 65.5 ms, a slot needs about 0.33 ms of
; work), and the content should be at least 64 columns wide (narrower
; content repeats around the disc but slows the slots down).
;
; RAM: 50h offset high (for ADDR), 51h/52h data base (lo/hi),
;      53h/54h content bytes 2P (lo/hi), 58h 2 * column at the sensor,
;      bit 00h cleared by the sensor interrupt. R1:R0 scroll S in bytes
;      (2 per column), R6 slot k doubled (0, 2, .. 254).

        .area CODE (ABS)

        .org 0x0000
        sjmp start

        .org 0x0003             ; INT0: the sensor
        clr 0x00
        reti

start:  setb EA
        setb EX0
        setb IT0
        mov dptr,#0x0300
        mov 0x51,dpl
        mov 0x52,dph
        mov 0x51,#0x80          ; data base 0x0280
        mov 0x52,#0x02
        mov dptr,#0x0203        ; column under arm A at the sensor
        clr a
        movc a,@a+dptr
        rl a
        mov 0x58,a              ; kept doubled: byte offset
        mov r4,#0xF0            ; content bytes 2P: up to the first
        mov r5,#0xFF            ; record of 16 bytes 0xFF
3$:     mov a,r4
        add a,#16
        mov r4,a
        jnc 1$
        inc r5
1$:     mov 0x50,r5
        mov a,r4
        acall addr
        mov r7,#16
2$:     mov a,r7
        dec a
        movc a,@a+dptr
        cjne a,#0xFF,3$
        djnz r7,2$
        mov 0x53,r4
        mov 0x54,r5
        mov r0,#0               ; S = 0 (byte offset)
        mov r1,#0
        mov TMOD,#0x01          ; Timer 0 16-bit, Timer 2 auto-reload
        setb TR0
        acall slot              ; the first turn shows nothing useful
wait:   jb 0x00,.
turn:   setb 0x00
        clr TR2
        clr TR0                 ; slot time = turn time / 128
        mov a,TL0
        rlc a
        mov a,TH0
        rlc a
        mov r4,a
        clr a
        rlc a
        mov r5,a
        clr a
        mov TL0,a
        mov TH0,a
        setb TR0
        clr c
        subb a,r4
        mov RCAP2L,a
        mov TL2,a
        clr a
        subb a,r5
        mov RCAP2H,a
        mov TH2,a
        clr TF2
        setb TR2
5$:     setb P1.2               ; slot k on (R6 = 2k, 0 at the sensor)
        clr P1.2
        inc r6
        inc r6
        cjne r6,#0,9$
        mov a,#2                ; S + 1 column, wraps at P
        acall smod
        mov r0,4
        mov r1,5
        acall slot              ; slot 0 of the next turn
        sjmp wait
9$:     acall slot              ; shift slot k + 1 while k is lit
        jnb TF2,.
        clr TF2
        sjmp 5$

        ; shifts slot R6 (2k): arm A, then arm B
slot:   mov a,0x58
        add a,r6
        acall colout
        mov a,0x58
        add a,r6
        add a,#128
        ; shifts display column A/2: content bytes (S + A) mod 2P
colout: acall smod
        mov 0x50,r5
        mov a,r4
        acall addr
        clr a
        movc a,@a+dptr
        acall shb
        mov a,#1
        movc a,@a+dptr
shb:    mov r7,#8
6$:     rlc a
        mov P1.0,c
        setb P1.1
        clr P1.1
        djnz r7,6$
        ret

        ; R5:R4 = (S + A) mod 2P
smod:   add a,r0
        mov r4,a
        clr a
        addc a,r1
        mov r5,a
7$:     clr c
        mov a,r4
        subb a,0x53
        mov r2,a
        mov a,r5
        subb a,0x54
        jc 8$
        mov r5,a
        mov a,r2
        mov r4,a
        sjmp 7$
8$:     ret
endcode:

        ; DPTR = base (51h/52h) + offset (50h high, A low)
        .org 0x00CE
addr:   add a,0x51
        mov dpl,a
        mov a,0x50
        addc a,0x52
        mov dph,a
        ret

        .org 0x0200             ; parameter block
        .db 0x04, 0x40, 0x02, 0x6C
