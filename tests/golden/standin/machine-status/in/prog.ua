; the exit status is the low byte of main's value
p	main
	ldcI	300
	retI
