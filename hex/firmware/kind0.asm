; leddot firmware, kind 0: rotating cylinder of two crossed boards, 16 LEDs
; driven directly by an 89C51 (active low), 12 MHz crystal.
;
; Reference circuit (see ui/pages/kind0.html):
;   P1.7..P1.0  rows 0..7 (P1.7 = row 0 at the top), 0 = LED on
;   P2.0..P2.7  rows 8..15 (P2.0 = row 8): the same board mounted rotated
;               by 180 degrees, hence the bit reversal
;   P3.2 (INT0) hall sensor, one falling edge per turn
;
; Display data ("旋转点阵" layout, written by the editor's HEX writer):
;   0x0280  column bytes, 2 per column: rows 0-7 (row 0 in bit 7), then
;           rows 8-15 (row 8 in bit 7)
;   0x0200  04 40 02 6C: parameter block of the HEX writer's template
;
; After each sensor pulse one window of 64 columns is drawn, last column
; first, 149 us per column, then the LEDs are dark until the next pulse.
; The window starts at column 0 and moves one column per turn. When the
; column that would enter the window next is all 0xFF (the unwritten flash
; behind the data: its 16 LEDs would all be lit), the window starts again at
; column 0. So the content needs at least 64 columns and no column with all
; 16 dots lit.
;
; Registers: DPTR window start, R2 byte index in the window (count-down),
; R4 rows 8-15 of the column, PSW.5 (F0) set once initialised,
; bit 00h cleared by the sensor interrupt.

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
        acall rev
        mov r4,a
        dec r2
        mov a,r2                ; rows 0-7
        movc a,@a+dptr
        cpl a
        jnb F0,init             ; reset passes here once: nothing shown
        mov P1,a
        mov P2,r4
        mov r5,#50              ; column time
        djnz r5,.
        mov a,r2
        dec r2
        jnz col
        inc dptr                ; next turn: window one column on
        inc dptr
        mov a,#126              ; the column that entered the window
        movc a,@a+dptr
        mov r4,a
        mov a,#127
        movc a,@a+dptr
        anl a,r4
        cpl a
        jnz turn
        sjmp wrap               ; unwritten flash: start again

init:   setb F0
        setb IT0
        setb EX0
        setb EA
wrap:   mov dptr,#0x0280
turn:   mov P1,#0xFF            ; dark until the sensor
        mov P2,#0xFF
        setb 0x00
        jb 0x00,.
        mov r2,#127
        sjmp col
endcode:

        ; bit reversal of A: row 8 from bit 7 to bit 0
        .org 0x0055
rev:    mov c,acc.0
        mov b.7,c
        mov c,acc.1
        mov b.6,c
        mov c,acc.2
        mov b.5,c
        mov c,acc.3
        mov b.4,c
        mov c,acc.4
        mov b.3,c
        mov c,acc.5
        mov b.2,c
        mov c,acc.6
        mov b.1,c
        mov c,acc.7
        mov b.0,c
        mov a,b
        ret

        ; parameter block (end of a 224-column buffer, ...), kept as given
        .org 0x0200
        .db 0x04, 0x40, 0x02, 0x6C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
