p	main
	retV
