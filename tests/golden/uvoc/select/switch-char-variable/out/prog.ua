; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; c = 0
; v = 4
; x = -4
;
	ent	4
	lodC	0
	ordC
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
l	@2
	dupI
	lodI	4
	equI
	tjp	@4
	dupI
	ldcI	97
	equI
	tjp	@5
	purI
l	@3
; Line 10
	lda	-4
	ldcI	0
	stoI
	purI
l	@1
	retV
;
