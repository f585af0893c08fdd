; a void main leaves nothing on the stack: status 0
p	main
	retV
