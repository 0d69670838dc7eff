// SPDX-License-Identifier: GPL-3.0-or-later
// What the page adds when scripts run; the form works the same without it.
"use strict";

// "é" and "e" match alike, and so do upper and lower case
function replier(texte) {
  return texte.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
}

document.addEventListener("DOMContentLoaded", () => {
  // the verb search: the boxes whose verb does not hold the text typed are hidden
  const recherche = document.getElementById("recherche");
  const verbes = document.querySelectorAll("#verbes .case");
  recherche.closest("p").hidden = false;
  recherche.addEventListener("input", () => {
    const cherche = replier(recherche.value.trim());
    for (const v of verbes) {
      v.hidden = cherche !== "" && !replier(v.textContent).includes(cherche);
    }
  });

  // "Tous les temps" ticks or clears the sixteen; clearing one clears it
  const tous = document.getElementById("tous-les-temps");
  const temps = document.querySelectorAll("#temps input");
  tous.addEventListener("change", () => {
    for (const t of temps) t.checked = tous.checked;
  });
  for (const t of temps) {
    t.addEventListener("change", () => {
      if (!t.checked) tous.checked = false;
    });
  }

  // a grade preset fills the boxes, which stay the teacher's to change
  const niveau = document.getElementById("niveau");
  if (niveau) {
    niveau.addEventListener("change", () => {
      const choix = niveau.selectedOptions[0];
      if (!choix || choix.value === "") return;
      const coche = (selecteur, valeurs) => {
        for (const c of document.querySelectorAll(selecteur)) c.checked = valeurs.includes(c.value);
      };
      const liste = (nom) => (choix.dataset[nom] || "").split("|").filter((x) => x !== "");
      coche("input[name=groupes]", liste("groupes"));
      coche("input[name=verbes]", liste("verbes"));
      coche("#temps input", liste("temps"));
      coche("input[name=personnes]", liste("personnes"));
      tous.checked = false;
    });
  }
});
