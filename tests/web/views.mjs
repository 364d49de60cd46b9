// The seven views of the page that the browser tests look at, each a Playwright project of
// the tests about views: a desktop, two phones, a desktop window at 400% zoom (320 x 200 CSS
// px), a phone held sideways, a 1280 x 800 projector at 200%, and the desktop in dark mode.
export const desktop = { width: 1280, height: 800 };

export const views = [
  { name: "1280x800", viewport: desktop, scale: 1 },
  { name: "390x844", viewport: { width: 390, height: 844 }, scale: 2, phone: true },
  { name: "320x568", viewport: { width: 320, height: 568 }, scale: 2, phone: true },
  { name: "320x200", viewport: { width: 320, height: 200 }, scale: 4, phone: true },
  { name: "844x390", viewport: { width: 844, height: 390 }, scale: 2, phone: true },
  { name: "640x400", viewport: { width: 640, height: 400 }, scale: 2 },
  { name: "1280x800-dark", viewport: desktop, scale: 1, colorScheme: "dark" },
];
