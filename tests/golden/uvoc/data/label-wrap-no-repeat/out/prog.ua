; data section
l	&0
dC	dup 32767
l	&32767
dC	dup 32233
l	&-536
dC	dup 1000
l	&464
dC	0
; external definition
;
; prog.u
;
; code section
