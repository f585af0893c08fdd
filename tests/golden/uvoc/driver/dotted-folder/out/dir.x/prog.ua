; data section
; external definition
;
; dir.x/prog.u
;
; code section
