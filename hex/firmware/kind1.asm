; leddot firmware, kind 1: flat circular rotating display, two opposite
; arms of 16 LEDs driven through four cascaded 74HC595s. 8052 core
; (89C52/STC89C52 or compatible, 8 KB, Timer 2 needed), 12 MHz crystal.
;
; Reference circuit (see ui/pages/kind1.html):
;   P1.0  74HC595 serial data (DS of U1)
;   P1.1  74HC595 shift clock (SHCP), rising edge
;   P1.2  74HC595 latch clock (STCP), rising edge; 1 = LED on
;         U1 -> U2 -> U3 -> U4; the first bit shifted ends in U4.QH:
;         U4 QH..QA arm A rows 0..7, U3 QH..QA arm A rows 8..15,
;         U2 QH..QA arm B rows 0..7, U1 QH..QA arm B rows 8..15
;   P3.2 (INT0) hall sensor, one falling edge per turn, as arm A passes
;         the magnet
;
; Display data ("旋转点阵" layout, written by the editor's HEX writer):
;   0x0280  column bytes, 2 per column: rows 0-7 (row 0 in bit 7), then
;           rows 8-15 (row 8 in bit 7)
;   0x0200  04 40 02 6C: parameter block of the HEX writer's template
;           (the program's own numbers are 128 slots and 16 rows)
;
; End of the data: the writer ends the data with a record whose last byte
; is 0x00, and flash beyond it reads 0xFF. At reset the firmware scans
; 0x0280..0x1FFF (the 8 KB of an 89C52) once; the data ends right after
; the last byte that is not 0xFF. So the content is P = 8 * records
; columns (the writer's zero padding included, 1 to 8 dark columns) and
; any pattern, fully lit columns included, is shown whole.
;
; Timing: Timer 0 measures each turn T (sensor edge to sensor edge, in us);
; Timer 2 (auto-reload) then cuts the next turn into slots of T / 128 us
; (rounded down). Slot 0 is latched a fixed time after the sensor edge,
; slot k one slot time after slot k - 1; after slot 127 the LEDs keep it
; until the next edge. Position d (d / 128 of a turn after the magnet)
; shows content column (t + d) mod P in turn t, on both arms: arm A passes
; position k in slot k and shows (t + k) mod P; arm B, opposite, passes
; position k + 64 and shows (t + 64 + k) mod P for k < 64, then from slot
; 64 on, back at the magnet, (t + k - 64) mod P. The disc shows the content
; as a strip of P columns laid around it, column t at the magnet, moving on
; one column per turn; content narrower than 128 columns repeats around
; the disc, the last copy cut short at the magnet when P does not divide
; 128. The turn after reset only measures.
;
; Registers: bank 0 R3:R2 arm A and R5:R4 arm B column addresses of the
; next slot, R1:R0 end of the data, R6 slots left in the turn, R7 bit
; counter; bank 1 R3:R2 and R5:R4 (0Ah..0Dh) the addresses of the coming
; turn's slot 0, R1:R0 (08h, 09h) this turn's first column, where arm B
; starts again at slot 64, R6 always 0, R7 its bit counter; stack from
; 30h; bit 00h cleared by the sensor interrupt. Bank 1 shifts slot 0 right
; after the last slot, so the coming turn needs no copying before its
; sensor edge.

        .area CODE (ABS)

TCOMP = 8                       ; cycles Timer 0 stands still at a sensor edge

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
        mov dptr,#0x0280        ; R1:R0 = end of the data
1$:     clr a
        movc a,@a+dptr
        inc dptr
        cpl a
        jz 2$
        mov r0,dpl
        mov r1,dph
2$:     mov a,dph
        cjne a,#0x20,1$
        mov sp,#0x2F            ; stack above register bank 1
        mov psw,#0x08           ; bank 1 from here to the sensor edge
        mov dptr,#0x0280        ; first turn: arm A column 0, arm B 64
        mov r2,dpl
        mov r3,dph
        mov r6,#64              ; bank 1's R6 stays 0 from here on
3$:     acall arm               ; (shifts into the chain, latched never)
        djnz r6,3$
        mov r4,dpl
        mov r5,dph
        setb 0x00               ; edges before this are forgotten
        mov TMOD,#0x01          ; Timer 0 16-bit, started at the first
                                ; edge; Timer 2 auto-reload

next:   mov psw,#0x08           ; bank 1: the coming turn's slot 0; its
        acall slot              ; addresses move on one column, which is
        jb 0x00,.               ; where the turn after starts; wait for
        clr TR0                 ; the sensor. T = Timer 0, restarted
        mov a,TL0               ; from TCOMP
        rlc a                   ; slot time = T / 128: A low, C high bit
        mov a,TH0
        rlc a
        mov TL0,#TCOMP
        mov TH0,r6
        setb TR0
        setb 0x00
        clr TR2
        cpl a                   ; Timer 2 reload = 65536 - slot time
        inc a                   ; (low byte 0 happens only for T of
        mov RCAP2L,a            ; 32.77..32.89 ms, below the range)
        mov TL2,a
        clr a
        subb a,#1
        mov RCAP2H,a
        mov TH2,a
        clr TF2
        setb TR2
        setb P1.2               ; slot 0 shows
        clr P1.2
        mov psw,r6              ; bank 0
        mov r2,0x0A             ; slot 1 on from bank 1's addresses
        mov r3,0x0B
        mov r4,0x0C
        mov r5,0x0D
        mov r6,#127
4$:     cjne r6,#64,7$          ; half a turn: arm B has come round to
        mov r4,0x08             ; the magnet and starts again from this
        mov r5,0x09             ; turn's first column, so both arms draw
        mov 0x08,0x0A           ; the same column at every angle; keep
        mov 0x09,0x0B           ; the coming turn's first column
7$:     acall slot              ; shift slot k + 1 while slot k shows
        jnb TF2,.
        clr TF2
        setb P1.2
        clr P1.2
        djnz r6,4$
        sjmp next

        ; shifts one slot: arm A's column, then arm B's; both move on
slot:   mov dpl,r2
        mov dph,r3
        acall arm
        mov r2,dpl
        mov r3,dph
        mov dpl,r4
        mov dph,r5
        acall arm
        mov r4,dpl
        mov r5,dph
        ret

        ; shifts the column at DPTR (rows 0-7, then 8-15), then moves DPTR
        ; one column on, back to the first column at the end of the data
arm:    clr a
        acall shb
        clr a
        acall shb
        mov a,dpl
        cjne a,0x00,5$
        mov a,dph
        cjne a,0x01,5$
        mov dptr,#0x0280
5$:     ret

shb:    movc a,@a+dptr          ; the byte at DPTR into the chain, bit 7
        inc dptr                ; first
        mov r7,#8
6$:     rlc a
        mov P1.0,c
        setb P1.1
        clr P1.1
        djnz r7,6$
        ret
endcode:

        ; fixed tail of the template: DPH = 50h + 52h + C
        .org 0x00D2
        mov a,0x50
        addc a,0x52
        mov dph,a
        ret

        .org 0x0200             ; parameter block
        .db 0x04, 0x40, 0x02, 0x6C
