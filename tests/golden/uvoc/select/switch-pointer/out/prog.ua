; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; p = 0
; q = 4
; buf = -4
;
	ent	4
	lodA	0
	ujp	@2
	ldcA	0
l	@4
	purA
; Line 6
	lda	0
	lodA	4
	stoA
	purA
	ujp	@3
	ldcA	0
l	@5
	purA
; Line 9
	lda	4
	lodA	0
	stoA
	purA
	ujp	@3
l	@2
	dupA
	lodA	4
	equA
	tjp	@4
	dupA
	lda	-4
	equA
	tjp	@5
	purA
l	@3
l	@1
	retV
;
