; data section
; external definition
;
; prog.u
;
; code section
