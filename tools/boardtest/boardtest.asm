* Torvex board test.
*
* A service test for the board: it shows the palette, the three tile
* layers with their scroll cases, both sprite lists and the input bytes,
* lets the player sprite be moved with the cursor keys or the joystick,
* and checks every ROM bank once a frame. The results it counts sit in
* RAM at FRAMES, BANKOK and BANKFAIL.
*
* Screen cells: the layers are turned a quarter turn, so the tilemap
* entry of screen cell (column c, row r) is 32*(31-c)+r, and one column
* to the right is 32 entries lower. The panel's 30 columns run across its
* three pieces (columns 0-9, 10-19, 20-29, five rows each).

* The board
FGSCRY  EQU     $0000           ; foreground row scroll
FGSCRX  EQU     $0002           ; foreground column scroll, complemented
SYSIN   EQU     $0010           ; keys 1-4, active low
CTL1    EQU     $0011           ; keyboard controls, active low
CTL2    EQU     $0012           ; joystick controls, active low
DSW3    EQU     $0016           ; switch byte
PALRAM  EQU     $0C00           ; 128 colour words, low byte first
FGCODE  EQU     $2400           ; foreground tile codes (attributes $400 below)
PNCODE  EQU     $2C00           ; panel tile codes (attributes $400 below)
SPRL1   EQU     $3800           ; sprite list 1
BGSCRX  EQU     $3B31           ; background column scroll
BGCODE  EQU     $4400           ; background tile codes (attributes $400 below)
SPRL2   EQU     $5000           ; sprite list 2
WINDOW  EQU     $6000           ; the banked window
WINEND  EQU     $7FFF
BANKREG EQU     $7000
IDLEPC  EQU     $8126           ; the idle loop

* Tile codes of the graphics set
SOLID   EQU     $80             ; foreground solid tiles, pen 0-15
BGSOLID EQU     $00             ; background solid tiles, pen 0-15
BGPATT  EQU     $10             ; background patterns $10-$1F

* Variables (direct page)
FRAMES  EQU     $0040           ; frames seen by the interrupt routine
BANKOK  EQU     $0042           ; frames in which all twelve banks passed
BANKFAIL EQU    $0044           ; frames in which a bank failed
BANKBAD EQU     $0046           ; 0, or 1 + the first bank that failed
PLAYX   EQU     $0047           ; player sprite: screen column
PLAYY   EQU     $0048           ; player sprite: screen row

* Cells
FGROW   EQU     FGCODE+32*31    ; foreground column 0: add the row, subtract 32 a column
PNROW   EQU     PNCODE+32*31

        ORG     $8000
        LBRA    INIT

* The idle loop: the frame's work is done once a BRA lands on $8126.
        ORG     IDLEPC-4
RUN     ANDCC   #$EF            ; take the frame interrupt from now on
        BRA     IDLE
IDLE    BRA     IDLE

INIT    LDS     #$1000
        LDU     #$0F00
        CLRA
        TFR     A,DP
* Foreground and panel: attributes 0 (colour bank 2), codes blank.
        LDX     #$2000
CLRLP   LDD     #$0000
        CMPX    #FGCODE
        BCS     CLRSET
        CMPX    #$2800
        BCS     CLRSP
        CMPX    #PNCODE
        BCS     CLRSET
CLRSP   LDD     #$2020
CLRSET  STD     ,X++
        CMPX    #$3000
        BNE     CLRLP
* Background: attributes 0, a pattern of tiles $10-$1F.
        LDX     #BGCODE-$400
        LDD     #$0000
BGACLR  STD     ,X++
        CMPX    #BGCODE
        BNE     BGACLR
BGFILL  TFR     X,D
        LSRB
        LSRB
        ANDB    #$0F
        ORB     #BGPATT
        STB     ,X+
        CMPX    #BGCODE+$400
        BNE     BGFILL
        CLR     BGSCRX
* Palette.
        LDX     #PALRAM
        LDY     #PALETTE
PALCPY  LDD     ,Y++
        STD     ,X++
        CMPX    #PALRAM+256
        BNE     PALCPY
* Texts.
        LDY     #TEXTS
TXTLP   LDX     ,Y++
        BEQ     TXTEND
        LDA     ,Y+
        TFR     Y,U
        JSR     PRINT
        TFR     U,Y
        BRA     TXTLP
TXTEND
* Palette bars: the four foreground colour banks, then the background's.
        LDX     #FGROW-32*7+22
        CLRA
BARROW  PSHS    X
        LDB     #SOLID
BARCEL  STB     ,X
        STA     -$400,X
        LEAX    -32,X
        INCB
        CMPB    #SOLID+16
        BNE     BARCEL
        PULS    X
        LEAX    1,X
        INCA
        CMPA    #4
        BNE     BARROW
        LDX     #BGCODE+32*31-32*7+27
        LDB     #BGSOLID
BGBAR   STB     ,X
        LEAX    -32,X
        INCB
        CMPB    #BGSOLID+16
        BNE     BGBAR
* Sprite lists.
        LDX     #SPRL1
        LDY     #SPRITES1
        JSR     COPYSPR
        LDX     #SPRL2
        LDY     #SPRITES2
        JSR     COPYSPR
* Variables.
        LDD     #$0000
        STD     FRAMES
        STD     BANKOK
        STD     BANKFAIL
        STA     BANKBAD
        LDD     #112*256+176
        STA     PLAYX
        STB     PLAYY
        JMP     RUN

* Copies a sprite list from Y to X, up to and including its all-zero entry.
COPYSPR LDB     #5
        CLRA
CPYLP   PSHS    A
        LDA     ,Y+
        STA     ,X+
        ORA     ,S+
        DECB
        BNE     CPYLP
        TSTA
        BNE     COPYSPR
        RTS

* Prints the zero-ended text at U from the cell whose code is at X, with
* attribute A; U is left after the text.
PRINT   LDB     ,U+
        BEQ     PRDONE
        STB     ,X
        STA     -$400,X
        LEAX    -32,X
        BRA     PRINT
PRDONE  RTS

* The frame interrupt.
IRQ     LDD     FRAMES
        ADDD    #1
        STD     FRAMES
        JSR     BANKS
        JSR     SCROLL
        JSR     PALANIM
        JSR     SHOWIN
        JSR     SHOWFRM
        JSR     SPRITES
        RTI

* Selects banks 0-11 in turn and checks the signature at both ends of each.
BANKS   CLRB
BANKLP  STB     BANKREG
        TFR     B,A
        ADDA    #$A0
        CMPA    WINDOW
        BNE     BANKERR
        COMA
        CMPA    WINEND
        BNE     BANKERR
        INCB
        CMPB    #12
        BNE     BANKLP
        CLR     BANKBAD
        LDD     BANKOK
        ADDD    #1
        STD     BANKOK
        LDX     #PNROW-32*20+3
        LDU     #TXTOK
        CLRA
        JMP     PRINT
BANKERR INCB
        STB     BANKBAD
        LDD     BANKFAIL
        ADDD    #1
        STD     BANKFAIL
        LDX     #PNROW-32*20+3
        LDU     #TXTBAD
        LDA     #1
        JSR     PRINT
        LDA     BANKBAD
        DECA
        JMP     HEX1

* Background: one column a frame. Foreground, in four phases of 64 frames:
* still, row scroll (columns 0-15), still, column scroll with wrap-around.
SCROLL  INC     BGSCRX
        LDB     FRAMES+1
        TFR     B,A
        ANDA    #$C0
        CMPA    #$40
        BEQ     ROWSCR
        CMPA    #$C0
        BEQ     COLSCR
        LDA     #$FF
        STA     FGSCRX
        CLR     FGSCRY
        RTS
ROWSCR  TFR     B,A
        ANDB    #$0F
        COMB
        STB     FGSCRX
        ASLA
        STA     FGSCRY
        RTS
COLSCR  ANDB    #$3F
        ASLB
        ADDB    #$10
        COMB
        STB     FGSCRX
        LDB     FRAMES+1
        STB     FGSCRY          ; not applied while the columns wrap
        RTS

* Every fourth frame, pens 1-15 of colour bank 6 (the background) rotate.
PALANIM LDA     FRAMES+1
        ANDA    #3
        BNE     PALEND
        LDX     #PALRAM+6*32+2
        LDD     ,X
        PSHS    D
PALLP   LDD     2,X
        STD     ,X++
        CMPX    #PALRAM+6*32+30
        BNE     PALLP
        PULS    D
        STD     ,X
PALEND  RTS

* The input bytes as bits, bit 7 first.
SHOWIN  LDY     #INPUTS
INLP    LDX     ,Y++
        BEQ     INEND
        LDA     [,Y++]
        BSR     BITS
        BRA     INLP
INEND   RTS

BITS    LDB     #8
BITLP   PSHS    B
        LDB     #'0'
        ASLA
        ADCB    #0
        STB     ,X
        LEAX    -32,X
        PULS    B
        DECB
        BNE     BITLP
        RTS

* The frame count in the panel's second piece.
SHOWFRM LDX     #PNROW-32*12+3
        LDA     FRAMES
        BSR     HEX2
        LDA     FRAMES+1
HEX2    PSHS    A
        LSRA
        LSRA
        LSRA
        LSRA
        BSR     HEX1
        PULS    A
        ANDA    #$0F
HEX1    CMPA    #10
        BCS     DIGIT
        ADDA    #'A'-'0'-10
DIGIT   ADDA    #'0'
        STA     ,X
        LEAX    -32,X
        RTS

* The player follows the cursor keys and the joystick; a sprite drifts.
SPRITES LDA     CTL1
        ANDA    CTL2            ; held in either byte: bit 0
        LDB     PLAYX
        BITA    #$01
        BNE     NOLEFT
        DECB
NOLEFT  BITA    #$02
        BNE     NORIGHT
        INCB
NORIGHT CMPB    #224
        BHI     NOX
        STB     PLAYX
NOX     LDB     PLAYY
        BITA    #$04
        BNE     NOUP
        DECB
NOUP    BITA    #$08
        BNE     NODOWN
        INCB
NODOWN  CMPB    #224
        BHI     NOY
        STB     PLAYY
NOY     LDB     #239
        SUBB    PLAYX
        STB     SPRL2+2
        LDB     PLAYY
        STB     SPRL2+3
        LDA     FRAMES+1
        ANDA    #$7F
        ADDA    #40
        STA     SPRL1+2
        RTS

* Cell, attribute, text.
TEXTS   FDB     PNROW-32*2+1
        FCB     0
        FCC     /TORVEX/
        FCB     0
        FDB     PNROW-32*0+3
        FCB     1
        FCC     /BOARD TEST/
        FCB     0
        FDB     PNROW-32*11+1
        FCB     3
        FCC     /FRAME/
        FCB     0
        FDB     PNROW-32*21+1
        FCB     2
        FCC     /BANKS/
        FCB     0
        FDB     FGROW-32*2+1
        FCB     0
        FCC     /INPUTS/
        FCB     0
        FDB     FGROW-32*2+3
        FCB     0
        FCC     /SYS/
        FCB     0
        FDB     FGROW-32*2+4
        FCB     0
        FCC     /CT1/
        FCB     0
        FDB     FGROW-32*2+5
        FCB     0
        FCC     /CT2/
        FCB     0
        FDB     FGROW-32*2+6
        FCB     0
        FCC     /SW3/
        FCB     0
        FDB     FGROW-32*2+20
        FCB     0
        FCC     /PALETTE/
        FCB     0
        FDB     0
TXTOK   FCC     /BANK OK   /
        FCB     0
TXTBAD  FCC     /BAD BANK /
        FCB     0

* Cell and byte of each input line.
INPUTS  FDB     FGROW-32*7+3,SYSIN
        FDB     FGROW-32*7+4,CTL1
        FDB     FGROW-32*7+5,CTL2
        FDB     FGROW-32*7+6,DSW3
        FDB     0

* Sprite entries: code, code high bits, 239 - column, row, flags
* (bit 0 hidden, bit 3 32x32, bits 4/5 mirror, bit 6 second tile half).
SPRITES1 FCB    1,0,199,24,$00          ; 16x16, drifting
        FCB     1,0,199,48,$10          ; 16x16 mirrored
        FCB     8,0,123,16,$08          ; 32x32
        FCB     1,0,100,100,$01         ; hidden
        FCB     4,0,79,208,$00          ; colour bank 0 stripes
        FCB     0,0,0,0,0
SPRITES2 FCB    3,0,127,176,$00         ; the player
        FCB     2,0,199,150,$20         ; 16x16 mirrored
        FCB     8,0,73,100,$18          ; 32x32 mirrored
        FCB     2,0,59,150,$30          ; both mirror bits: not mirrored
        FCB     4,0,55,208,$00          ; colour bank 4 stripes
        FCB     0,0,0,0,0

* Colour banks 0-7, sixteen colour words each, low byte first.
PALETTE FCB     $00,$00,$9F,$22,$5D,$1E,$3B,$1E,$19,$1A,$F7,$19,$D6,$15,$B4,$15
        FCB     $92,$11,$50,$11,$2F,$0D,$0D,$0D,$EB,$08,$C9,$08,$A7,$08,$66,$04
        FCB     $00,$00,$FF,$7F,$42,$08,$84,$10,$C6,$18,$08,$21,$6B,$2D,$AD,$35
        FCB     $EF,$3D,$31,$46,$73,$4E,$D6,$5A,$18,$63,$5A,$6B,$9C,$73,$FF,$7F
        FCB     $00,$00,$FF,$7F,$1F,$00,$9F,$01,$1F,$03,$F8,$03,$EC,$03,$E0,$03
        FCB     $E0,$33,$E0,$63,$00,$7F,$80,$7D,$00,$7C,$0C,$7C,$18,$7C,$1F,$60
        FCB     $00,$00,$E8,$43,$A7,$3F,$67,$3B,$26,$37,$E6,$32,$C5,$2E,$85,$2A
        FCB     $44,$26,$04,$22,$E3,$1D,$A3,$19,$62,$15,$22,$15,$E2,$10,$C1,$0C
        FCB     $00,$00,$08,$7F,$C7,$76,$A7,$6E,$66,$66,$46,$5E,$25,$5A,$E5,$51
        FCB     $C4,$49,$A4,$41,$63,$3D,$43,$35,$02,$2D,$E2,$24,$C2,$1C,$81,$18
        FCB     $00,$00,$9F,$21,$7D,$1D,$5B,$1D,$39,$19,$37,$19,$16,$15,$F4,$14
        FCB     $F2,$10,$D0,$10,$AF,$0C,$AD,$0C,$8B,$08,$69,$08,$67,$08,$46,$04
        FCB     $00,$0C,$08,$41,$E7,$3C,$E7,$38,$C6,$38,$C6,$34,$C6,$34,$A5,$30
        FCB     $A5,$30,$A5,$2C,$84,$28,$84,$28,$84,$24,$63,$24,$63,$20,$63,$20
        FCB     $00,$00,$FF,$23,$BD,$1F,$7B,$1F,$39,$1B,$F7,$1A,$D6,$16,$94,$16
        FCB     $52,$12,$10,$12,$EF,$0D,$AD,$0D,$6B,$09,$29,$09,$E7,$08,$C6,$04

* Vectors.
        ORG     $FFF8
        FDB     IRQ
        ORG     $FFFE
        FDB     $8000
