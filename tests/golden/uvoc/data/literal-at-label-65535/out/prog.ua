; data section
l	&0
dC	dup 32767
l	&32767
dC	dup 32767
l	&-2
dC	0
l	&-1
dC	'x',0
; external definition
e	f
;
; prog.u
;
; code section
p	g
;
;
	ent	0
; Line 7
	mst
	lao	&-1
	cupI	f
	purI
l	@1
	retV
;
