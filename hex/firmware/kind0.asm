; leddot firmware, kind 0: rotating cylinder, two 8-LED boards in line
; (one above the other, at the same angle), 16 LEDs driven directly by an
; 89C51 (active low), 12 MHz crystal.
;
; Reference circuit (see ui/pages/kind0.html):
;   P1.7..P1.0  rows 0..7 (P1.7 = row 0 at the top), 0 = LED on
;   P2.0..P2.7  rows 8..15 (P2.0 = row 8): the lower board is the same PCB
;               mounted upside down, hence the bit reversal
;   P3.2 (INT0) hall sensor, one falling edge per turn
;   Both boards sit at the same angle, so one column is lit on all 16
;   rows at the same moment.
;
; Display data ("旋转点阵" layout, written by the editor's HEX writer):
;   0x0280  column bytes, 2 per column: rows 0-7 (row 0 in bit 7), then
;           rows 8-15 (row 8 in bit 7)
;   0x0200  04 40 02 6C: parameter block of the HEX writer's template
;
; End of the data: the writer ends the data with a record whose last byte
; is 0x00, and flash beyond it reads 0xFF. At reset the firmware scans
; 0x0280..0x0F7F once (its pointer stops at 0x0F00 + 0x80; the 4 KB of
; an 89C51 end at 0x0FFF), so content holds at most 1663 columns; the
; data ends right after
; the last byte that is not 0xFF. So the content is P = 8 * records
; columns (the writer's zero padding included, 1 to 8 dark columns) and
; any pattern, fully lit columns included, is shown whole.
;
; Each turn: after the sensor edge the LEDs draw a window of 64 columns,
; window column 63 first and column 0 last, one column every 186 us, then
; one dark column that stays until the next sensor edge. Window column i
; shows content column s + i, dark when s + i >= P. The window start s
; begins at 0 and after each turn becomes s + 1, or 0 when s + 1 + 64 > P.
; So content of 64 columns or more scrolls until its last column reaches
; the window's end and then starts again; shorter content stands still
; with dark columns after it.
;
; Registers: DPTR window start address, R2 byte index in the window
; (count-down; the odd index of a column is read first), R4 rows 8-15 of
; the column, R5 dark mask (0xFF = dark), R3 window bytes that hold data
; (2P when P < 128, else 0x7F), R7:R6 last window start address
; (data end - 128), R0 loop counter of the bit reversal, bit 00h cleared by
; the sensor interrupt. EA is 0 only at reset: the first pass through the
; column code (fixed bytes that read with R2 as it powered up) only reads,
; and then sets everything up.

        .area CODE (ABS)

        .org 0x0000
        sjmp start

        .org 0x0003             ; INT0: the sensor
        clr 0x00
        reti

start:  mov dptr,#0x02F4
        clr 0x00
col:    mov a,r2                ; rows 8-15 of the column
        movc a,@a+dptr
        cpl a
        acall revent            ; reversed, dark mask applied, R5 = mask
        mov r4,a
        dec r2
        mov a,r2                ; rows 0-7
        movc a,@a+dptr
        cpl a
        jnb EA,init             ; reset passes here once
        orl a,r5
        mov P1,a
        mov P2,r4
        dec r2                  ; 64 columns, then the dark one (R2 = 0xFE)
        cjne r2,#0xFD,col
        inc dptr                ; next turn: window one column on
        inc dptr
        mov a,r6                ; past the last start (C = 0 here)?
        subb a,dpl
        mov a,r7
        subb a,dph
        jnc turn
wrap:   mov dptr,#0x0280
turn:   setb 0x00               ; wait for the sensor
        jb 0x00,.
        mov r2,#127
        sjmp col

init:   mov IE,#0x81            ; INT0 on, falling edge
        setb IT0
        mov dptr,#0x0200        ; R7:R6 = (end of data) - 128
scan:   mov a,#0x80
        movc a,@a+dptr
        inc dptr
        cpl a
        jz 1$
        mov r6,dpl
        mov r7,dph
1$:     mov a,dph
        cjne a,#0x0F,scan
        mov r3,#0x7F            ; window bytes with data
        sjmp init2
endcode:

        .org 0x0055
revent: sjmp rev

init2:  cjne r7,#2,wrap         ; data ends at 0x0380 or later: 0x7F
        mov r3,0x06             ; else 2P
        sjmp wrap

        ; A = rows 8-15 (inverted) -> B and A reversed (row 8 to bit 0),
        ; 0xFF when the column lies past the data; R5 = that mask.
        ; 25 rounds of the 17-bit ring A -> B -> C -> A leave B as after 8
        ; and set the column time.
        .org 0x0073 - 21
rev:    mov r0,#25
2$:     rrc a
        xch a,b
        rlc a
        xch a,b
        djnz r0,2$
        mov a,r3                ; dark when R3 < R2 (R2 odd here)
        cjne a,0x02,.+3
        subb a,acc
        mov r5,a
        orl b,a
        mov c,b.0
        ; fixed tail at 0x0073
        mov b.0,c
        mov a,b
        ret

        ; parameter block (end of a 224-column buffer, ...), kept as given
        .org 0x0200
        .db 0x04, 0x40, 0x02, 0x6C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
