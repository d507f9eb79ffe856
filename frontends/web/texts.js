// The page's own texts, in the window's language. The program's messages
// (a missing file, a refused state, a slot's outcome) come from the core
// itself, in its own words.
export const TEXTS = {
  title: 'Torvex',
  pause: 'Pausa (P)',
  resume: 'Seguir (P)',
  reset: 'Reiniciar (R)',
  fastForward: 'Avance rápido (Tab)',
  background: 'Fondo (Alt+2)',
  frameSkip: 'Saltos de cuadro (F1–F4)',
  slot: 'Ranura (F9/F10)',
  saveState: 'Guardar estado (F7)',
  loadState: 'Cargar estado (F8)',
  downloadState: 'Descargar el estado',
  uploadState: 'Cargar un fichero de estado en la ranura',
  screenshot: 'Captura (S)',
  openFolder: 'Abrir una carpeta de ROM',
  openFiles: 'Abrir ficheros de ROM o un .zip',
  dropHere: 'O suelta aquí una carpeta, los ficheros o un .zip.',
  keys: 'Teclas: 1–4, cursores, Alt y Ctrl (botones), T (interruptor). ' +
    'P pausa, R reinicio, F1–F4 saltos de cuadro, Alt+2 fondo, F5/F6 instantánea, ' +
    'F7/F8 estado, F9/F10 ranura, Retroceso rebobina, Tab avance rápido, N un paso en pausa, S captura. ' +
    'Mando: cruceta o palanca y botones.',
  loadingBoardTest: 'Cargando el juego de prueba de la placa…',
  slotEmpty: (slot) => `No hay estado en la ranura ${slot} que descargar`,
  cannotStart: 'El navegador no pudo poner en marcha el emulador.',
  cannotKeepSlots: 'Las ranuras no se guardarán entre visitas: el navegador no deja usar IndexedDB.',
};
