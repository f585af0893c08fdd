; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; a = -40
; c = -44
;
	ent	44
; Line 5
	lda	-28
	ldcI	7
	stoI
	purI
; Line 6
	lda	-44
	lodC	-44
	ldcI	2
	shl
	stoC
	purC
l	@1
	retV
;
