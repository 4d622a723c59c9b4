#pragma once
// CMyWaitCursor: while one of these lives, the program shows the wait cursor. They nest: the
// cursor from before the first one comes back when the last one goes.
class CMyWaitCursor {
public:
    CMyWaitCursor();
    ~CMyWaitCursor();
    CMyWaitCursor(const CMyWaitCursor&) = delete;
    CMyWaitCursor& operator=(const CMyWaitCursor&) = delete;

    // Sets the wait cursor again (after a message box or the like changed it).
    void restore();
    static int nesting();
};
