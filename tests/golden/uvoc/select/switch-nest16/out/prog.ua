; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; a = 0
;
	ent	0
	lodI	0
	ujp	@2
	lodI	0
	ujp	@4
	lodI	0
	ujp	@6
	lodI	0
	ujp	@8
	lodI	0
	ujp	@10
	lodI	0
	ujp	@12
	lodI	0
	ujp	@14
	lodI	0
	ujp	@16
	lodI	0
	ujp	@18
	lodI	0
	ujp	@20
	lodI	0
	ujp	@22
	lodI	0
	ujp	@24
	lodI	0
	ujp	@26
	lodI	0
	ujp	@28
	lodI	0
	ujp	@30
	lodI	0
	ujp	@32
	ujp	@33
l	@32
	purI
l	@33
	ujp	@31
l	@30
	purI
l	@31
	ujp	@29
l	@28
	purI
l	@29
	ujp	@27
l	@26
	purI
l	@27
	ujp	@25
l	@24
	purI
l	@25
	ujp	@23
l	@22
	purI
l	@23
	ujp	@21
l	@20
	purI
l	@21
	ujp	@19
l	@18
	purI
l	@19
	ujp	@17
l	@16
	purI
l	@17
	ujp	@15
l	@14
	purI
l	@15
	ujp	@13
l	@12
	purI
l	@13
	ujp	@11
l	@10
	purI
l	@11
	ujp	@9
l	@8
	purI
l	@9
	ujp	@7
l	@6
	purI
l	@7
	ujp	@5
l	@4
	purI
l	@5
	ujp	@3
l	@2
	purI
l	@3
l	@1
	retV
;
