; main's stack holds only the start mark (four words); the fifth pop fails
p	main
	purI
	purI
	purI
	purI
	purI
