p	main
	ldcI	42
	retI
