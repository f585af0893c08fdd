; puts(NULL) is a fault too: there is no string at address 0.
; ent 134-136, mst 137, ldcA 138-142, cspI 143
p	main
	ent	0
	mst
	ldcA	0
	cspI	puts
	retI
