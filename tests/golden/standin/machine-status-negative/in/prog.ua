; -1 as a status is 255
p	main
	ldcI	-1
	retI
