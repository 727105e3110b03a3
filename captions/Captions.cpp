// Caption composition and sending live in this area; each piece has a file of its own.
