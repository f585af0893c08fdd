; data section
; external definition
;
; prog.u
;
; code section
p	main
;
; x = -4
;
	ent	4
	lodI	-4
	fjp	@2
; Line 5
	lda	-4
	ldcI	1
	stoI
	purI
	ujp	@3
l	@2
; Line 7
	lda	-4
	ldcI	2
	stoI
	purI
l	@3
	lodI	-4
	fjp	@4
	lodI	-4
	fjp	@6
; Line 10
	lda	-4
	ldcI	3
	stoI
	purI
	ujp	@7
l	@6
; Line 12
	lda	-4
	ldcI	4
	stoI
	purI
l	@7
l	@4
l	@1
	retV
;
