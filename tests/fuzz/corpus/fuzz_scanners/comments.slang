a/* x */b
  x = 1; // note
/* a */ // b
a /* b
c */ d
e
//* line
/*/ still */ open
/* a /* b */ c */
trailing /*
*/ y
