// A test reporter for mutation testing: it ends the test run at its first failing test,
// naming it, with status 1. One failure is enough to kill a mutant, and the rest of a file
// would only wait out its mutant's broken page. It writes nothing else.
export default async function* firstFailure(source) {
  for await (const event of source) {
    if (event.type === "test:fail") {
      console.error(`failed: ${event.data.name}`);
      process.exit(1);
    }
  }
}
