; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; n = 0
; p = 4
;
	ent	0
l	@2
	ujp	@3
	ldcI	0
l	@5
	purI
; Line 6
	lda	0
	ldcI	1
	stoI
	purI
	ldcI	0
l	@6
	purI
; Line 8
	lda	0
	ldcI	2
	stoI
	purI
	ujp	@4
l	@3
	mst
	ldcA	0
	lodA	4
	lodI	0
	cspI	recvl
	tstI	1
	tjp	@5
	ujp	@6
l	@4
l	@1
	retV
;
