#pragma once

namespace precifix {

class Form;

// Recomputes the footer's three margin cells from its value cells:
// Label55 = Label49 / Label45, Label54 = Label50 / Label46 and
// Label52 = Label51 / Label47, in percent. A zero sales cell makes all three
// "0,0". Bound to a click on the group box Grupo.
void AIBOrvekAfterConnect(Form& sheet);

}  // namespace precifix
