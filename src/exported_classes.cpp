// On Windows a host imports the virtual table of every exported class, even of one that is defined wholly in its
// header. The library emits that table only where it sees the class, so this file shows it all of them.
#include <korvo/korvo.h>
