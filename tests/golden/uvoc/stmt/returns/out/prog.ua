; data section
; external definition
;
; prog.u
;
; code section
p	v
;
; x = 0
;
	ent	0
	lodI	0
	purI
	retV
l	@1
	retV
;
p	s
;
;
	ent	0
	ldcA	0
	retA
l	@2
	retA
;
p	i
;
; c = 0
;
	ent	0
	lodC	0
	ordC
	retI
l	@3
	retI
;
p	n
;
;
	ent	0
	ldcI	0
	retI
l	@4
	ldcI	0
	retI
;
