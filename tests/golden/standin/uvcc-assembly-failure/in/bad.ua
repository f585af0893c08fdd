p	main
	ldcI
	retI
