; A string in the last byte of memory with no zero byte after it.
; ent 134-136, ldcA 137-141, ldcI 142-146, stoC 147, purC 148, mst 149,
; ldcA 150-154, cspI 155
p	main
	ent	0
	ldcA	1245183
	ldcI	65
	stoC
	purC
	mst
	ldcA	1245183
	cspI	strlen
	retI
