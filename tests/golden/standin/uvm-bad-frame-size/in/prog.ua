p	main
	ent	-4
	ldcI	0
	retI
