; label numbers past 32767 are printed negative; so are negative offsets
l	&-1
dI	7
p	main
	lao	&-1+-2
	lao	main+-4
	ujp	@-32768
l	@-32768
	retV
