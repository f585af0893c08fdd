; ldcV (a constant cast to void) pushes nothing: sp stays 196588 from the
; ldcV to the retI.  ent 134-136, ldcI 137-141, ldcV 142-146, retI 147.
p	main
	ent	0
	ldcI	42
	ldcV	5
	retI
