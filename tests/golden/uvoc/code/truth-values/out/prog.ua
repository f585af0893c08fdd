; data section
; external definition
;
; prog.u
;
; code section
p	main
;
; x = -4
; y = -8
;
	ent	8
; Line 5
	lda	-4
	lodI	-4
	fjp	@2
	lodI	-8
	fjp	@2
	ldcI	1
	ujp	@3
l	@2
	ldcI	0
l	@3
	stoI
	purI
; Line 6
	lodI	-4
	tjp	@4
	lodI	-8
	tjp	@4
	ldcI	0
	ujp	@5
l	@4
	ldcI	1
l	@5
	purI
; Line 7
	lda	-4
	lodI	-4
	fjp	@6
	lodI	-8
	ujp	@7
l	@6
	ldcI	3
l	@7
	stoI
	purI
; Line 8
	lda	-4
	lodI	-8
	ldcI	3
	lesI
	stoI
	purI
; Line 9
	lda	-4
	lodI	-4
	incI	1
	strI	-4
	purI
	lodI	-8
	stoI
	purI
l	@1
	retV
;
