; data section
l	&0
dI	1
l	&8
dC	2
l	&11
dI	0
; external definition
;
; prog.u
;
; code section
