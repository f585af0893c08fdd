; data section
; external definition
e	str
e	ref
e	v
e	var
e	none
e	ch
e	ptr
;
; prog.u
;
; code section
p	main
;
; x = -4
; a = -16
; p = -20
;
	ent	20
; Line 13
	mst
	lodA	-20
	cupI	str
	purI
; Line 14
	mst
	lda	-4
	cupI	ref
	purI
; Line 15
	mst
	lodI	-4
	cupI	v
	purI
; Line 16
	mst
	cupI	var
	purI
; Line 17
	mst
	lodI	-4
	lodI	-4
	lodI	-4
	cupI	var
	purI
; Line 18
	mst
	ldcI	1
	lodI	-4
	cupI	none
	purI
; Line 19
	mst
	lodI	-4
	cupI	ch
	purI
; Line 20
	mst
	lda	-16
	cupI	ptr
	purI
l	@1
	retV
;
