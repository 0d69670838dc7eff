// SPDX-License-Identifier: GPL-3.0-or-later
// What the page adds when scripts run; the form works the same without it.
"use strict";

// "é" and "e" match alike, and so do upper and lower case
function replier(texte) {
  return texte.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
}

document.addEventListener("DOMContentLoaded", () => {
  // the verb search: the boxes whose verb does not hold the text typed are hidden, and a
  // group with none left, its heading with it
  const recherche = document.getElementById("recherche");
  const verbes = document.querySelectorAll("#verbes .case");
  const groupes = document.querySelectorAll("#verbes .groupe-verbes");
  recherche.closest("p").hidden = false;
  recherche.addEventListener("input", () => {
    const cherche = replier(recherche.value.trim());
    for (const v of verbes) {
      v.hidden = cherche !== "" && !replier(v.textContent).includes(cherche);
    }
    for (const g of groupes) {
      g.hidden = !g.querySelector(".case:not([hidden])");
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

  // A grade preset ticks its verbs and tenses, which stay the teacher's to change. The
  // server adds the preset to the boxes ticked: what the teacher has unticked of it goes
  // with the grade as "sauf", so that the boxes say exactly what is drawn and the grade's
  // rules (the passé simple at the third persons) still hold.
  const niveau = document.getElementById("niveau");
  const liste = (nom) => {
    const choix = niveau.selectedOptions[0];
    return choix ? (choix.dataset[nom] || "").split("|").filter((x) => x !== "") : [];
  };
  const cases = (nom) => document.querySelectorAll(`input[name=${nom}]`);
  niveau.addEventListener("change", () => {
    if (niveau.value === "") return;
    for (const nom of ["verbes", "temps"]) {
      const valeurs = liste(nom);
      for (const c of cases(nom)) c.checked = valeurs.includes(c.value);
    }
    for (const c of cases("groupes")) c.checked = false;
    tous.checked = false;
  });
  const sauf = document.createElement("input");
  sauf.type = "hidden";
  sauf.name = "sauf";
  sauf.disabled = true;
  niveau.form.appendChild(sauf);
  niveau.form.addEventListener("submit", () => {
    const coches = (nom) => new Set([...cases(nom)].filter((c) => c.checked).map((c) => c.value));
    const retires = niveau.value === "" ? [] :
      ["verbes", "temps"].flatMap((nom) => liste(nom).filter((v) => !coches(nom).has(v)));
    sauf.value = retires.join(",");
    sauf.disabled = retires.length === 0;
  });
});
