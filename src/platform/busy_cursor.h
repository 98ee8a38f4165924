#pragma once
// The wait pointer over the program's windows while long work runs, as
// desktop programs show a short wait. It goes when the scope ends, also when
// a failure leaves it, so the error report never appears under a wait
// pointer. Guards nest; without a GUI application they do nothing.

class BusyCursor {
  public:
    // `needed` false gives a guard that does nothing, for work that is only
    // sometimes long.
    explicit BusyCursor(bool needed = true);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    bool active_ = false;
};
