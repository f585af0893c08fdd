; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; c = 0
; a = -4
; buf = -8
;
	ent	8
l	@2
	ujp	@3
	ldcI	0
l	@5
	purI
; Line 8
	lda	-4
	ldcI	1
	stoI
	purI
	ujp	@4
	ldcI	0
l	@6
	purI
; Line 11
	lda	-4
	ldcI	2
	stoI
	purI
	ldcI	0
l	@7
	purI
; Line 13
	lda	-4
	ldcI	3
	stoI
	purI
	ujp	@4
l	@3
	mst
	ldcA	0
	lda	-8
	lda	-4
	lodC	0
	ordC
	cupI	recvl
	tstI	1
	tjp	@5
	tstI	2
	tjp	@6
	ujp	@7
l	@4
l	@1
	retV
;
