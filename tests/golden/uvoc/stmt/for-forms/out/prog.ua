; data section
; external definition
;
; prog.u
;
; code section
p	main
;
; i = -4
;
	ent	4
	lda	-4
	ldcI	0
	stoI
	purI
	ujp	@3
l	@2
	lodI	-4
	incI	1
	strI	-4
	purI
l	@3
	lodI	-4
	ldcI	3
	lesI
	fjp	@4
	ujp	@2
l	@4
l	@5
	ujp	@7
	ujp	@5
l	@7
l	@8
	lodI	-4
	fjp	@10
; Line 6
	lodI	-4
	decI	1
	strI	-4
	purI
	ujp	@8
l	@10
	lda	-4
	ldcI	1
	stoI
	purI
l	@11
	ujp	@11
	ujp	@11
l	@13
	ujp	@15
l	@14
	lodI	-4
	incI	1
	strI	-4
	purI
l	@15
	ujp	@16
	ujp	@14
l	@16
l	@1
	retV
;
