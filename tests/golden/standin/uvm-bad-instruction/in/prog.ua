; a call into data: &0 at 134, main at 135, the call goes to 134
l	&0
dC	255
p	main
	ent	0
	mst
	lao	&0
	cuiI
	retI
