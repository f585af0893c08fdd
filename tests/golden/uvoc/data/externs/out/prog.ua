; data section
p	given
dI	4
; external definition
e	f
e	used
;
; prog.u
;
; code section
p	g
;
;
	ent	0
; Line 6
	mst
	ldcI	1
	cupI	f
	purI
; Line 6
	mst
	cupV	h
; Line 6
	ldoI	used
	purI
; Line 6
	ldoI	given
	purI
l	@1
	retV
;
p	h
;
;
	ent	0
l	@2
	retV
;
