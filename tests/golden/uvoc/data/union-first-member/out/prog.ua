; data section
p	v
dC	65
dC	dup 3
p	w
dC	dup 4
; external definition
;
; prog.u
;
; code section
