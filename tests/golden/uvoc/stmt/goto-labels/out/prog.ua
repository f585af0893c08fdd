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
	ujp	@2
l	@3
; Line 6
	lda	-4
	ldcI	1
	stoI
	purI
l	@2
	lodI	-4
	fjp	@4
	ujp	@3
l	@4
l	@6
; Line 10
	lda	-4
	ldcI	2
	stoI
	purI
l	@1
	retV
;
