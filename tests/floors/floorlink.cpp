// The program each floor's archive is linked into whole, against the floors below it only:
// it calls nothing itself, so the link fails exactly when an object of the floor calls
// something that no floor below it defines (a call that points up, or one never defined).
int main() { return 0; }
