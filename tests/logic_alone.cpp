// Links every object of the logic library into a program that has neither
// Qt Gui nor Qt Widgets, so logic that calls into them fails to build. It
// is built, never run.

int main() {
    return 0;
}
