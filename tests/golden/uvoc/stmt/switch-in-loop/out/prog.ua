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
l	@2
	lodI	-4
	fjp	@3
	lodI	-4
	ujp	@4
	ldcI	0
l	@6
	purI
	ujp	@2
	ldcI	0
l	@7
	purI
	ujp	@5
	ujp	@5
l	@4
	dupI
	ldcI	1
	equI
	tjp	@6
	ujp	@7
l	@5
; Line 11
	lda	-4
	ldcI	0
	stoI
	purI
	ujp	@2
l	@3
l	@1
	retV
;
