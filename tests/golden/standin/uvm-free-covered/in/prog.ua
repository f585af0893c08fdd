; Blocks at 196608 and 196616 are freed, then one block of 16 bytes covers
; both; 196616 is no longer a freed block but a place inside a block.
; ent 134-136; mst 137, ldcI 138-142, cspA 143-145, purA 146;
; mst 147, ldcI 148-152, cspA 153-155, purA 156; mst 157, ldcA 158-162,
; cspV 163-165; mst 166, ldcA 167-171, cspV 172-174; mst 175, ldcI 176-180,
; cspA 181-183, purA 184; mst 185, ldcA 186-190, cspV 191
p	main
	ent	0
	mst
	ldcI	8
	cspA	malloc
	purA
	mst
	ldcI	8
	cspA	malloc
	purA
	mst
	ldcA	196616
	cspV	free
	mst
	ldcA	196608
	cspV	free
	mst
	ldcI	16
	cspA	malloc
	purA
	mst
	ldcA	196616
	cspV	free
	ldcI	0
	retI
