; a word that starts inside memory and ends outside it
p	main
	ldcA	1245182
	indI	0
	retI
