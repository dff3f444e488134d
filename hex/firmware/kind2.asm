; leddot firmware, kind 2: scrolling strip display of 3.75 mm LEDs,
; cascadable. 8051 (89C51/89C52 or compatible), 12 MHz crystal.
;
; Reference circuit (see ui/pages/kind2.html):
;   P1.0  74HC595 serial data (DS of the first chip)
;   P1.1  74HC595 shift clock (SHCP), rising edge
;   P1.2  74HC595 latch clock (STCP), rising edge
;         The first bit shifted in ends in the leftmost column; 1 = LED on.
;         Column outputs drive the LED columns, ULN2803 sinks the rows.
;   P1.4-P1.7  jumpers: chain width = (value + 1) bands of 8 columns
;         (open = 1; all open = 16 bands = 128 columns)
;   P2.4-P2.7  74HC154 row address (P2.4 = A0), row 0 at the top
;   P2.0  74HC154 enable, 1 = all rows blank
;   P3.3-P3.5  jumpers: scroll speed, step = (value + 1) * 6.1 ms
;         (all open = 49 ms per column)
;
; Display data (written by the editor's HEX writer, "条形点阵" layout):
;   0x024E  length word, high byte first: data bytes + 16
;   0x0280  row bytes: byte 16*b + r = row r of band b, leftmost column
;           in bit 7; the data is followed by at least 16 zero bytes.
;
; The picture scrolls one column per scroll tick: a blank window, the
; content, one blank band (the zero record behind the data), and again.
;
; Timer 0: row on-time (400 us); its interrupt blanks the rows.
; Timer 1: scroll clock; its interrupt clears P3.7, the "step" flag.
;
; RAM: 30h/31h window start band (hi/lo) of the virtual strip
;      33h/34h total bands of the virtual strip (lo/hi)
;      35h window width in bands, 36h Timer 1 reload, 37h window bits
;      38h/39h work band (lo/hi), 40h.. band address table (hi, lo)
;      R3 bit offset of the window start (0..7), R6 row

        .area CODE (ABS)

        .org 0x0000
        sjmp start

        .org 0x000B             ; Timer 0: row on-time over
        setb P2.0
        reti

        .org 0x001B             ; Timer 1: scroll tick
        clr P3.7
        mov TH1,0x36
        reti

start:  mov a,#0                ; clears the (unconnected) external RAM
        mov r0,#0xA0            ; A0h..FFh; harmless on this board
1$:     movx @r0,a
        inc a
        inc r0
        cjne r0,#0,1$

        mov sp,#0x6F
        setb P2.0               ; rows blank
        clr P1.1
        clr P1.2
        setb P3.7               ; no scroll step pending

        ; scroll speed from P3.3-P3.5: reload = 256 - 24 * (value + 1)
        mov a,P3
        rr a
        rr a
        rr a
        anl a,#0x07
        inc a
        mov b,#24
        mul ab
        cpl a
        inc a
        mov 0x36,a

        ; window width from P1.4-P1.7
        mov a,P1
        swap a
        anl a,#0x0F
        inc a
        mov 0x35,a
        rl a
        rl a
        rl a
        mov 0x37,a              ; 8 * bands (at most 128)

        ; total bands = window bands + length / 16
        mov dptr,#0x024E
        clr a
        movc a,@a+dptr          ; length high
        mov r4,a
        mov a,#1
        movc a,@a+dptr          ; length low
        swap a
        anl a,#0x0F
        mov r5,a
        mov a,r4
        swap a
        anl a,#0xF0
        orl a,r5
        add a,0x35
        mov 0x33,a
        mov a,r4
        swap a
        anl a,#0x0F
        addc a,#0
        mov 0x34,a

        mov 0x30,#0
        mov 0x31,#0
        mov r3,#0

        mov TMOD,#0x11          ; both timers 16-bit
        mov TL1,#0
        mov TH1,0x36
        mov TL0,#0x70
        mov TH0,#0xFE
        setb TR1
        setb TR0
        setb ET0
        setb ET1
        setb EA

frame:  jb P3.7,nostep          ; scroll tick?
        setb P3.7
        acall stepo             ; next bit offset, wraps at 8
        cjne r3,#0,nostep
        inc 0x31                ; next band, wraps at the total
        mov a,0x31
        jnz 2$
        inc 0x30
2$:     mov a,0x31
        cjne a,0x33,nostep
        mov a,0x30
        cjne a,0x34,nostep
        mov 0x30,#0
        mov 0x31,#0
nostep:
        ; band address table for this frame: window bands + 1 entries
        mov r0,#0x40
        mov 0x38,0x31
        mov 0x39,0x30
        mov a,0x35
        inc a
        mov r7,a
tbl:    mov a,0x39
        jnz tcont
        mov a,0x38
        clr c
        subb a,0x35
        jnc tcont
        mov @r0,#0              ; blank band of the leading window
        inc r0
        mov @r0,#0
        inc r0
        sjmp tnext
tcont:  clr c                   ; 0x0280 + 16 * (band - window bands)
        mov a,0x38
        subb a,0x35
        mov r4,a
        mov a,0x39
        subb a,#0
        swap a
        anl a,#0xF0
        mov r5,a
        mov a,r4
        swap a
        mov b,a
        anl a,#0xF0
        add a,#0x80
        mov r4,a
        mov a,b
        anl a,#0x0F
        orl a,r5
        addc a,#0x02
        mov @r0,a
        inc r0
        mov a,r4
        mov @r0,a
        inc r0
tnext:  inc 0x38
        mov a,0x38
        jnz 3$
        inc 0x39
3$:     mov a,0x38
        cjne a,0x33,4$
        mov a,0x39
        cjne a,0x34,4$
        mov 0x38,#0
        mov 0x39,#0
4$:     djnz r7,tbl

        mov r6,#0
row:    acall shrow             ; shift row R6 while the last row is lit
        jnb P2.0,.              ; wait until its on-time is over
        setb P1.2               ; latch the columns
        clr P1.2
        mov a,r6
        mov c,acc.0
        mov P2.4,c
        mov c,acc.1
        mov P2.5,c
        mov c,acc.2
        mov P2.6,c
        mov c,acc.3
        mov P2.7,c
        mov TL0,#0x70           ; 400 us on-time
        mov TH0,#0xFE
        clr P2.0                ; row on
        inc r6
        cjne r6,#16,row
        ajmp frame

        ; shifts the window's bits of row R6, leftmost column first
shrow:  mov r0,#0x40
        mov a,0x37
        mov r7,a
        mov a,r3
        mov r5,a                ; bits to skip in the first band
5$:     mov a,@r0
        mov dph,a
        inc r0
        mov a,@r0
        mov dpl,a
        inc r0
        mov a,dph
        jz 6$
        mov a,r6
        movc a,@a+dptr
        sjmp 7$
6$:     clr a
7$:     mov r4,#8
        cjne r5,#0,8$
        sjmp 9$
8$:     rl a
        dec r4
        djnz r5,8$
9$:     rlc a
        mov P1.0,c
        setb P1.1
        clr P1.1
        djnz r7,10$
        ret
10$:    djnz r4,9$
        sjmp 5$
endcode:

        ; compare-and-wrap: next bit offset in R3, 0 after 7
        .org 0x0240
stepo:  inc r3
        mov a,r3
        clr c
        subb a,#8
        jc 11$
        mov r3,#0
11$:    ret
