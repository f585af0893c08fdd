p	main
	retX
