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
	ldcI	10
	lesI
	fjp	@3
	lodI	-4
	fjp	@4
	ujp	@2
l	@4
; Line 6
	lodI	-4
	incI	1
	strI	-4
	purI
	ujp	@2
l	@3
l	@1
	retV
;
