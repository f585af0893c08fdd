; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; a = 0
; x = -4
;
	ent	4
	lodI	0
	ujp	@2
	ldcI	0
l	@4
	purI
; Line 6
	lda	-4
	ldcI	1
	stoI
	purI
	ldcI	0
l	@5
	purI
; Line 8
	lda	-4
	ldcI	2
	stoI
	purI
	ujp	@3
	ldcI	0
l	@6
	purI
; Line 11
	lda	-4
	ldcI	4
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
	ujp	@3
l	@2
	dupI
	ldcI	1
	equI
	tjp	@4
	dupI
	ldcI	2
	equI
	tjp	@5
	dupI
	ldcI	1
	equI
	tjp	@6
	ujp	@7
l	@3
; Line 15
	lda	-4
	ldcI	0
	stoI
	purI
l	@1
	retV
;
