p	start
	retV
