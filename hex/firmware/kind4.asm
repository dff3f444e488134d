; leddot firmware, kind 4: scrolling strip that receives its text over the
; serial line and keeps it in a non-volatile memory chip. 8052 core (Timer 2:
; AT89S52, STC89C52 or compatible), 11.0592 MHz crystal.
;
; Circuit diagram: ui/pages/kind4.html. The display board of kinds 2 and 3
; (column chain, row decoder), jumpers, a serial input and a 32 KB memory
; chip (NV SRAM, or SRAM behind a DS1210; 62256 pinout) on the external bus:
;   P1.5-P1.7  74HC595 data, shift clock, latch (first bit = leftmost column);
;              also MOSI, MISO and SCK of the AT89S52's in-system
;              programming: only chip inputs hang on them, no jumpers, so a
;              programmer can drive them while RST holds the chip in reset
;   P1.0-P1.3  jumpers: window = (value + 1) bands of 8 columns, P1.0 the
;              lowest bit
;   P2.0       74HC154 enable, 1 = rows blank
;   P2.4-P2.7  74HC154 row address, also memory A11-A14
;   P2.1-P2.3  memory A8-A10
;   P0         address/data bus; a 74HC573 latches A0-A7 on ALE
;   ALE        also the memory chip's /CE (the DS1210's /CE, whose /CEO
;              selects the SRAM): with AUXR.0 set, ALE idles high and
;              pulses only for MOVX and MOVC, so the chip is selected only
;              while it is read or written, and /CE goes high after every
;              access, which the write inhibit at power loss waits for
;   P3.6/P3.7  /WR, /RD of the memory chip (/WE, /OE)
;   P3.0       RXD from the MAX232 or the USB-serial module
;   P3.3-P3.5  jumpers: scroll tick = (value + 1) * 6.11 ms, P3.3 the
;              lowest bit
;   P1.4, P3.2, P3.1  jumpers: baud rate (table below; all open = 9600).
;              P1.4 has a three-way header: to ground, open, or to P1.5;
;              on P1.5 it follows the data line, which picks the rates
;              that three plain jumpers have no room for
;
; The memory chip sees A8-A14 on P2.1-P2.7, so the firmware always reads and
; writes with an odd DPH: P2.0 (the row enable) is then 1 for the two cycles
; of each MOVX and the rows stay dark while the bus shows an address. Chip
; address C lives at DPH = (C >> 8) * 2 + 1, DPL = C & 0xFF.
;
; Chip layout:
;   0x0000  "L4": the directory is valid
;   0x0008  directory: one byte per segment: slot number 0..8, bit 7 set =
;           segment empty
;   0x0010  lengths of slots 0..8, two bytes each, high byte first
;   0x0040  16 zero bytes, written at every reset: the blank band
;   0x0100  nine slots of 0x0E00 bytes (224 bands of 16 row bytes); the
;           one slot no segment names receives the next data frame
;
; Protocol: 33 33 08 0D erases every segment at once. 33 33 0s 0D and the
; data (s = 0..7) fills the free slot as the bytes arrive; once the line has
; been quiet for 0.2 s the slot becomes segment s with a single byte write
; to the directory, and the strip shows it at once. A longer sync, bytes
; before it and broken headers are skipped; bytes past the room are dropped.
; A byte whose stop bit is 0 (noise, or the line pulled low by a module
; being unplugged) breaks the header it is in; inside the data it voids
; the whole frame: the slot is not taken, the segment keeps its old data,
; and the receiver waits for the line to be quiet before the next sync.
;
; Program memory: 0x07FE length of the content burnt with the firmware (high
; byte first), 0x0800 that content; a chip that holds no valid directory gets
; it as segment 1.
;
; Refresh: every frame and every row take the same machine cycles whatever
; the content, the scroll position or a segment's end, so the brightness and
; the scroll speed do not flicker with the text, and the simulator can give
; them from the window width alone. A band of the blank window is read from
; the blank band on the chip like any other band.
;
; RAM: bank 1 belongs to the serial and Timer 1 interrupts (same priority):
;      R2 receive state, R3 segment, R4/R5 count (hi/lo), R6/R7 write
;      pointer (DPH/DPL)
;      21h the byte being shifted out (bit-addressable)
;      30h shown segment, 31h band on its tape, 35h window bands,
;      36h scroll ticks per column, 38h 8 * R3, 39h 2 ^ R3, 3Ah scroll
;      countdown, 3Bh quiet countdown, 3Ch 64 - 8 * R3, 42h free slot,
;      43h segment to show at once (FFh none), 44h-47h scratch,
;      48h-4Fh bands per segment, 50h-57h slot DPH per segment,
;      58h-5Fh the next segment that holds something (as 48h + segment;
;      itself when none does), 80h.. band address table (DPH, DPL)
;      R3 (bank 0) bit offset of the window start, R6 row

T2CON   = 0xC8
RCAP2L  = 0xCA
RCAP2H  = 0xCB
TL2     = 0xCC
TH2     = 0xCD

ROOMHI  = 0x0E                  ; slot room 0x0E00 bytes, 224 bands
QUIET   = 34                    ; ticks of 6.11 ms: 0.2 s without a byte
TICK    = 22                    ; Timer 1 high byte steps: 22 * 256 cycles
ONLO    = 0x8F                  ; Timer 0 start: 369 cycles, 400 us
ONHI    = 0xFE
AUXR    = 0x8E                  ; AT89S52 and STC89C52: bit 0 keeps ALE idle
STEP    = 0x00                  ; bit: a scroll step is due

        .area CODE (ABS)

        .org 0x0000
        ljmp start

        .org 0x000B             ; Timer 0: row on-time over
        setb P2.0
        reti

        .org 0x001B             ; Timer 1: scroll clock and quiet line
        ljmp tick

        .org 0x0023             ; serial port
        ljmp serial

        .org 0x0030
start:  mov sp,#0x5F
        mov AUXR,#0x01          ; ALE only for MOVX and MOVC: the chip's /CE
        setb P2.0               ; rows blank
        clr P1.6
        clr P1.7
        clr a
        mov r0,#0x7F            ; internal RAM starts random
1$:     mov @r0,a
        djnz r0,1$
        mov 0x43,#0xFF

        ; scroll speed from P3.3-P3.5: ticks per column
        mov a,P3
        rr a
        rr a
        rr a
        anl a,#0x07
        inc a
        mov 0x36,a
        mov 0x3A,a

        ; window width from P1.0-P1.3
        mov a,P1
        anl a,#0x0F
        inc a
        mov 0x35,a

        acall chip              ; directory, segments, free slot
        mov dptr,#0x0140        ; the blank band, chip 0x0040
        clr a
        mov r2,#16
59$:    movx @dptr,a
        inc dptr
        djnz r2,59$
        acall links
        mov r3,#0               ; the first pass starts with the blank window

        ; baud rate from P3.1, P3.2 and P1.4, whose header may tie it to
        ; P1.5: then it reads 0 with P1.5 low and 1 with P1.5 high
        clr P1.5
        acall settle
        mov c,P1.4
        mov F0,c                ; P1.4 with P1.5 low
        setb P1.5
        acall settle
        clr a
        mov c,P3.1
        rlc a
        mov c,P3.2
        rlc a
        jb F0,52$               ; open
        jb P1.4,54$             ; on P1.5: entries 8-11
        clr c                   ; to ground
        sjmp 53$
52$:    setb c
53$:    rlc a                   ; entries 0-7
        sjmp 55$
54$:    add a,#8
55$:    rl a
        mov r2,a
        mov dptr,#bauds
        movc a,@a+dptr
        mov RCAP2H,a
        mov TH2,a
        mov a,r2
        inc a
        movc a,@a+dptr
        mov RCAP2L,a
        mov TL2,a
        mov SCON,#0x54          ; mode 1, receiver on; every byte is taken
                                ; and RB8 holds its stop bit (1 until the
                                ; first byte)
        mov T2CON,#0x34         ; Timer 2 clocks receiver and transmitter

        mov TMOD,#0x11          ; Timers 0 and 1 16-bit
        mov TL1,#0
        mov TH1,#(256-TICK)
        mov TL0,#ONLO
        mov TH0,#ONHI
        setb PT0                ; the row on-time stays exact
        setb TR1
        setb TR0
        setb ET0
        setb ET1
        setb ES
        setb EA

        ; From here to the rows every path takes the same cycles.
frame:  mov a,0x43              ; a new segment arrived: show it now
        cjne a,#0xFF,2$
        sjmp 3$
2$:     mov 0x30,a
        mov 0x31,#0
        mov r3,#0
        mov 0x43,#0xFF
3$:     mov r5,#0               ; a scroll step when one is due
        jbc STEP,4$
        sjmp 5$
4$:     mov r5,#1
        nop
5$:     mov a,r3                ; next column, next band after 8
        add a,r5
        mov c,acc.3
        anl a,#0x07
        mov r3,a
        mov a,0x31
        addc a,#0
        mov 0x31,a
        mov a,r3                ; where the window's first and last bands
        rl a                    ; enter the bit sequence
        rl a
        rl a
        mov 0x38,a
        cpl a
        add a,#65
        mov 0x3C,a
        mov a,r3
        mov dptr,#pow2
        movc a,@a+dptr
        mov 0x39,a
        mov a,0x30              ; the shown position, moved on where its
        add a,#0x48             ; segment has ended or been erased
        mov r1,a
        mov r2,0x31
        acall norm
        mov a,r1
        add a,#-0x48
        mov 0x30,a
        mov 0x31,r2

        ; band address table for this frame: window bands + 1 entries
        mov r0,#0x80
        mov a,0x35
        inc a
        mov r7,a
tbl:    acall norm
        jz 60$                  ; nothing stored
        clr c
        mov a,r2
        subb a,0x35
        jc 61$                  ; the blank window ahead of a segment
        mov r4,a                ; band of the segment
        swap a
        anl a,#0x0F
        rl a
        mov r5,a
        mov a,r1
        xrl a,#0x18             ; 48h + s -> 50h + s
        mov r1,a
        mov a,@r1               ; slot DPH
        add a,r5
        mov @r0,a
        inc r0
        mov a,r1
        xrl a,#0x18
        mov r1,a
        mov a,r4
        swap a
        anl a,#0xF0
        mov @r0,a
        inc r0
        sjmp tnext
60$:    nop                     ; as long as the way to 61$
        nop
        nop
        sjmp 61$
61$:    mov @r0,#0x01           ; the blank band
        inc r0
        mov @r0,#0x40
        inc r0
        mov r4,#7               ; as long as a band of a segment
        djnz r4,.
        nop
        nop
        nop
tnext:  inc r2
        djnz r7,tbl

        mov r6,#0
row:    acall shrow             ; shift row R6 while the last row is lit
        jnb P2.0,.              ; wait until its on-time is over
        setb P1.7               ; latch the columns
        clr P1.7
        mov a,r6
        mov c,acc.0
        mov P2.4,c
        mov c,acc.1
        mov P2.5,c
        mov c,acc.2
        mov P2.6,c
        mov c,acc.3
        mov P2.7,c
        clr TR0
        mov TL0,#ONLO           ; 400 us on-time
        mov TH0,#ONHI
        setb TR0
        clr P2.0                ; row on
        inc r6
        cjne r6,#16,row
        ajmp frame

        ; R1 = 48h + segment, R2 = band on its tape (blank window, then
        ; the segment's bands). Where that lies past the segment, or the
        ; segment is empty, moves to band 0 of the next segment that holds
        ; something. A = its bands, 0 when no segment holds anything.
        ; Every way through takes the same cycles.
norm:   mov a,@r1
        jz 7$
        add a,0x35
        mov r4,a
        mov a,r2
        clr c
        subb a,r4
        jnc 8$
        mov a,@r1               ; inside the segment
        nop
        nop
        nop
        nop
        nop
        nop
        ret
7$:     nop                     ; as long as the way to 8$
        nop
        nop
        nop
        nop
        sjmp 8$
8$:     mov a,r1
        add a,#0x10
        mov r1,a
        mov a,@r1               ; 48h + the next segment
        mov r1,a
        mov r2,#0
        mov a,@r1
        ret

        ; shifts the window's bits of row R6, leftmost column first: the
        ; first band without its R3 leftmost bits, the bands between, and
        ; the leftmost R3 bits of the band after the window
shrow:  mov r0,#0x80
        acall load
        mov 0x21,a
        mov dptr,#bits8
        mov a,0x38              ; 8 * R3
        acall jmpa
        mov r7,0x35
        sjmp 18$
17$:    acall load
        mov 0x21,a
        acall bits8
18$:    djnz r7,17$
        acall load
        mov b,0x39              ; rotated left by R3: those bits come last
        mul ab
        orl a,b
        mov 0x21,a
        mov dptr,#bits8
        mov a,0x3C              ; 64 - 8 * R3
jmpa:   jmp @a+dptr

        ; A = the byte of band @R0 for row R6; R0 to the next band
load:   mov dph,@r0
        inc r0
        mov a,@r0
        add a,r6
        mov dpl,a
        inc r0
        movx a,@dptr
        ret

        ; shifts out the bits of 21h from bit 7 down: entered 8 bytes
        ; further for each bit to leave out
bits8:  mov c,0x0F
        mov P1.5,c
        setb P1.6
        clr P1.6
        mov c,0x0E
        mov P1.5,c
        setb P1.6
        clr P1.6
        mov c,0x0D
        mov P1.5,c
        setb P1.6
        clr P1.6
        mov c,0x0C
        mov P1.5,c
        setb P1.6
        clr P1.6
        mov c,0x0B
        mov P1.5,c
        setb P1.6
        clr P1.6
        mov c,0x0A
        mov P1.5,c
        setb P1.6
        clr P1.6
        mov c,0x09
        mov P1.5,c
        setb P1.6
        clr P1.6
        mov c,0x08
        mov P1.5,c
        setb P1.6
        clr P1.6
        ret

pow2:   .db 0x01,0x02,0x04,0x08,0x10,0x20,0x40,0x80

        ; the next segment after each that holds something (58h + s =
        ; 48h + that segment; itself when none does)
links:  mov r0,#0x48
62$:    mov a,r0
        mov r1,a
        mov 0x44,#8
63$:    inc r1
        cjne r1,#0x50,64$
        mov r1,#0x48
64$:    mov a,@r1
        jnz 65$
        djnz 0x44,63$
65$:    mov 0x45,r1
        mov a,r0
        add a,#0x10
        mov r0,a
        mov @r0,0x45
        add a,#-0x0F
        mov r0,a
        cjne r0,#0x50,62$
        ret

        ; Timer 1, every 6.11 ms: scroll steps, and the end of a frame once
        ; the line has been quiet for 0.2 s
tick:   push psw
        push acc
        mov psw,#0x08
        mov TH1,#(256-TICK)
        djnz 0x3A,17$
        mov 0x3A,0x36
        setb STEP
17$:    mov a,0x3B
        jz 19$
        djnz 0x3B,19$
        cjne r2,#4,18$
        acall commit
18$:    mov r2,#0               ; a header cut short or a voided frame is
                                ; forgotten
19$:    pop acc
        pop psw
        reti

        ; serial byte. States: 0 hunt, 1 one 33 seen, 2 sync, 3 segment
        ; byte seen, 4 data, 5 frame voided: wait for the line to be quiet
serial: push psw
        push acc
        mov psw,#0x08
        jbc RI,20$
        clr TI
        sjmp sdone
20$:    mov a,SBUF
        mov 0x3B,#QUIET
        jnb RB8,sbroke
        cjne r2,#4,shead
        cjne r4,#ROOMHI,21$     ; data byte, dropped once the slot is full
        sjmp sdone
21$:    push dpl
        push dph
        mov dpl,r7
        mov dph,r6
        movx @dptr,a
        pop dph
        pop dpl
        inc r7
        cjne r7,#0,22$
        inc r6
        inc r6
22$:    inc r5
        cjne r5,#0,sdone
        inc r4
sdone:  pop acc
        pop psw
        reti
sbroke: cjne r2,#4,56$          ; stop bit 0: inside the data the frame is
        mov r2,#5               ; void, elsewhere it is no sync
        sjmp sdone
56$:    cjne r2,#5,shunt0
        sjmp sdone
shunt0: mov r2,#0
        sjmp sdone
shead:  cjne r2,#5,57$          ; a voided frame's remaining bytes
        sjmp sdone
57$:    push b
        push dpl
        push dph
        cjne r2,#0,23$
        cjne a,#0x33,shd        ; hunting for the sync
        mov r2,#1
        sjmp shd
23$:    cjne r2,#1,24$
        cjne a,#0x33,shunt
        mov r2,#2
        sjmp shd
24$:    cjne r2,#2,26$
        cjne a,#0x33,25$
        sjmp shd                ; a longer sync
25$:    mov r3,a
        clr c
        subb a,#9
        jnc shunt               ; no such segment
        mov r2,#3
        sjmp shd
26$:    cjne a,#0x0D,28$        ; state 3
        cjne r3,#8,27$
        acall erase             ; the erase frame is whole: do it now
        sjmp shunt
27$:    mov a,0x42              ; data into the free slot
        mov b,#28
        mul ab
        add a,#3
        mov r6,a
        mov r7,#0
        mov r4,#0
        mov r5,#0
        mov r2,#4
        sjmp shd
28$:    cjne a,#0x33,shunt      ; no confirm byte: maybe a new sync
        mov r2,#1
        sjmp shd
shunt:  mov r2,#0
shd:    pop dph
        pop dpl
        pop b
        sjmp sdone

        ; the frame in the free slot becomes segment R3 (bank 1): pad its
        ; last band with zeros, write its length, then switch the directory
        ; entry with one byte write; the old slot is free from then on
commit: push b
        push dpl
        push dph
        mov a,r5
        anl a,#0x0F
        jz 30$
        mov dpl,r7
        mov dph,r6
29$:    clr a
        movx @dptr,a
        inc dpl
        mov a,dpl
        anl a,#0x0F
        jnz 29$
30$:    mov dph,#0x01
        mov a,0x42
        rl a
        add a,#0x10
        mov dpl,a
        mov a,r4
        movx @dptr,a
        inc dptr
        mov a,r5
        movx @dptr,a
        mov a,r3
        add a,#0x08
        mov dpl,a
        movx a,@dptr
        anl a,#0x0F
        xch a,0x42
        movx @dptr,a
        mov a,r3
        acall loadseg
        acall links
        mov 0x43,r3             ; show it at once
        pop dph
        pop dpl
        pop b
        ret

        ; every segment empty, one byte write each
erase:  mov dptr,#0x0108
        mov r4,#8
31$:    movx a,@dptr
        orl a,#0x80
        movx @dptr,a
        inc dptr
        djnz r4,31$
        mov r0,#0x48            ; no bands; each segment its own next
32$:    mov @r0,#0
        mov a,r0
        orl a,#0x10
        xch a,r0
        mov @r0,a
        xch a,r0
        inc r0
        cjne r0,#0x50,32$
        mov 0x43,#0
        ret

        ; segment A: bands (48h + A) and slot DPH (50h + A) from the chip
loadseg:
        mov 0x44,a
        add a,#0x08
        mov dpl,a
        mov dph,#0x01
        movx a,@dptr
        jnb acc.7,33$
        clr a                   ; empty
        sjmp 35$
33$:    anl a,#0x0F
        mov 0x45,a
        mov b,#28
        mul ab
        add a,#3
        mov 0x46,a              ; slot DPH
        mov a,0x45
        rl a
        add a,#0x10
        mov dpl,a
        movx a,@dptr            ; length, high byte
        mov b,a
        inc dptr
        movx a,@dptr
        add a,#15               ; bands = (length + 15) / 16, at most 224
        xch a,b
        addc a,#0
        xch a,b
        swap a
        anl a,#0x0F
        mov 0x47,a
        mov a,b
        anl a,#0xF0
        jnz 34$
        mov a,b
        swap a
        orl a,0x47
        cjne a,#225,36$
36$:    jc 35$
34$:    mov a,#224
35$:    xch a,0x44
        add a,#0x48
        mov r0,a
        mov a,0x44
        mov @r0,a
        mov a,r0
        add a,#8
        mov r0,a
        mov @r0,0x46
        ret

        ; at reset: checks the directory (a new chip gets the content burnt
        ; with the firmware as segment 1), loads the segments, finds the
        ; free slot
chip:   mov dptr,#0x0100
        movx a,@dptr
        cjne a,#0x4C,cinit
        inc dptr
        movx a,@dptr
        cjne a,#0x34,cinit
        acall used
        jc cinit
        sjmp cload
cinit:  mov dptr,#0x0100        ; not valid until the directory is whole
        clr a
        movx @dptr,a
        mov dpl,#0x08
        mov r2,#0x80            ; segment s in slot s, empty
37$:    mov a,r2
        movx @dptr,a
        inc dptr
        inc r2
        cjne r2,#0x88,37$
        mov dptr,#0x07FE        ; length of the burnt content, at most the room
        clr a
        movc a,@a+dptr
        mov r4,a
        mov a,#1
        movc a,@a+dptr
        mov r5,a
        mov a,r4
        clr c
        subb a,#ROOMHI
        jc 38$
        mov r4,#ROOMHI
        mov r5,#0
38$:    mov dptr,#0x0110        ; slot 0 length
        mov a,r4
        movx @dptr,a
        inc dptr
        mov a,r5
        movx @dptr,a
        mov a,r5                ; bands to copy
        add a,#15
        swap a
        anl a,#0x0F
        mov r2,a
        mov a,r4
        addc a,#0
        swap a
        orl a,r2
        mov r2,a
        jz 41$
        mov r4,#0x08            ; from program memory 0x0800
        mov r5,#0
        mov r6,#0x03            ; to chip 0x0100
        mov r7,#0
39$:    mov r1,#16
40$:    mov dph,r4
        mov dpl,r5
        clr a
        movc a,@a+dptr
        inc dptr
        mov r4,dph
        mov r5,dpl
        mov dph,r6
        mov dpl,r7
        movx @dptr,a
        inc r7
        cjne r7,#0,42$
        inc r6
        inc r6
42$:    djnz r1,40$
        djnz r2,39$
        mov dptr,#0x0108        ; segment 1 holds it
        clr a
        movx @dptr,a
41$:    mov dptr,#0x0100
        mov a,#0x4C
        movx @dptr,a
        inc dptr
        mov a,#0x34
        movx @dptr,a
        acall used
cload:  mov r2,#0
43$:    mov a,r2
        acall loadseg
        inc r2
        cjne r2,#8,43$
        ret

        ; slots the directory names: bits in 44h (slots 0-7) and 45h
        ; (slot 8); carry set when an entry is bad or names a slot twice.
        ; 42h = the lowest slot no entry names.
used:   mov 0x44,#0
        mov 0x45,#0
        mov dptr,#0x0108
        mov r2,#8
44$:    movx a,@dptr
        anl a,#0x7F
        mov r3,a
        clr c
        subb a,#9
        jnc 47$
        cjne r3,#8,45$
        mov a,0x45
        jnz 47$
        mov 0x45,#1
        sjmp 46$
45$:    mov a,r3
        mov r4,a
        mov a,#1
        inc r4
        sjmp 49$
48$:    rl a
49$:    djnz r4,48$
        mov r4,a
        anl a,0x44
        jnz 47$
        mov a,r4
        orl 0x44,a
46$:    inc dptr
        djnz r2,44$
        mov 0x42,#8             ; the free slot
        mov a,0x44
        mov r2,#0
50$:    jnb acc.0,51$
        rr a
        inc r2
        cjne r2,#8,50$
        clr c
        ret
51$:    mov 0x42,r2
        clr c
        ret
47$:    setb c
        ret

        ; a port line tied to another settles (40 cycles)
settle: mov r7,#20
        djnz r7,.
        ret

        ; Timer 2 reload (high, low) for P3.1, P3.2, P1.4 = 0..7, then for
        ; P1.4 on P1.5 and P3.1, P3.2 = 0..3 (P3.2 alone decides)
bauds:  .db 0xFE,0xE0           ; 0: 1200
        .db 0xFF,0x70           ; 1: 2400
        .db 0xFF,0xB8           ; 2: 4800
        .db 0xFF,0xEE           ; 3: 19200
        .db 0xFF,0xF7           ; 4: 38400
        .db 0xFF,0xFA           ; 5: 57600
        .db 0xFF,0xFD           ; 6: 115200
        .db 0xFF,0xDC           ; 7: 9600, all open
        .db 0xFF,0xF4           ; 8: 28800
        .db 0xFF,0xE8           ; 9: 14400
        .db 0xFF,0xF4           ; 10: 28800
        .db 0xFF,0xE8           ; 11: 14400
