p	main
	ldcA	8
	ldcA	4
	subA	0
	retI
